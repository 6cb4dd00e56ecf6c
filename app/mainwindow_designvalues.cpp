// Between the design file's keys and the window: every key names a widget of the form or a
// MainWindow member of the same name; these functions read them for a save and write them on
// an open.
#include "app/mainwindow.h"

#include "designfile/designformat.h"
#include "designfile/designmembers.h"
#include "designfile/designreader.h"
#include "pagekit/page.h"
#include "ui_mainwindow.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

using designfile::Form;

namespace {

// Saves the widget's state as text, trying the types in this order and giving an empty string for
// any other type. The form matters only for a combo box: Form::Integer saves its current index,
// any other form its current text, so a combo at index 1 with items "A", "B" saves integerValue(1)
// or "B".
QString readWidget(QWidget *w, Form form)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w)) return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return form == Form::Integer ? designfile::integerValue(combo->currentIndex())
                                     : combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return designfile::flagValue(button->isChecked());
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return designfile::flagValue(group->isChecked());
    if (auto *spin = qobject_cast<QSpinBox *>(w)) return designfile::integerValue(spin->value());
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        return designfile::integerValue(tabs->currentIndex());
    if (auto *stack = qobject_cast<QStackedWidget *>(w))
        return designfile::integerValue(stack->currentIndex());
    return QString();
}

// An index the widget does not have leaves it as it is: an empty selection or a missing page
// is nothing the pages can compute with. A value that is no whole number selects the first.
bool applyIndex(const QString &value, int count, int current, const std::function<void(int)> &set,
                QString *why)
{
    // integerOf reports through `whole` whether the text was a whole number, and that flag decides
    // which message is written below.
    bool whole = false;
    const int n = designfile::integerOf(value, &whole);
    // Only an index inside the widget's range is set: with 3 pages, n = 0, 1 or 2 is applied and
    // anything else falls through to the checks below.
    if (n >= 0 && n < count) {
        set(n);
        if (!whole)
            *why = designfile::quotedValue(value) +
                   QStringLiteral(" is not a whole number; 0 was used");
        return true;
    }
    if (whole && n == current) return true; // an empty combo box saved as -1
    *why = (whole ? designfile::numberText(value) +
                        QStringLiteral(" is not one of its %1 choices").arg(count)
                  : designfile::quotedValue(value) + QStringLiteral(" is not a whole number")) +
           QStringLiteral("; the present value was kept");
    return false;
}

// The first of `values` that cannot be used as a number, named as a problem; empty where none.
QString firstNumberProblem(const QStringList &values)
{
    // The values are checked in order and the scan stops at the first problem, so a later value
    // with its own problem is not reported.
    for (const QString &value : values)
        if (QString problem = designfile::numberProblem(value); !problem.isEmpty()) return problem;
    return QString();
}

// Writes the assignment into the widget. It returns true when the value was taken, though `why`
// may still carry a note about it, and false when the widget kept its present state.
bool applyWidget(QWidget *w, const designfile::Assignment &a, Form form, QString *why)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(a.value);
        *why = designfile::numberProblem(a.value);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // With firstItem the value is looked up as text. A text that is not found selects index 0,
        // and the count check keeps an empty combo box from being set at all; no message is
        // written either way.
        if (a.firstItem) {
            const int named = combo->findText(a.value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (combo->count() > 0) combo->setCurrentIndex(std::max(named, 0));
            return true;
        }
        // In integer form the saved value is an index, not an item's text.
        if (form == Form::Integer)
            return applyIndex(
                a.value, combo->count(), combo->currentIndex(),
                [combo](int i) { combo->setCurrentIndex(i); }, why);
        // The match is exact and case-sensitive, so "Abc" does not select "abc".
        const int i = combo->findText(a.value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) {
            combo->setCurrentIndex(i);
            return true;
        }
        // An empty value counts as a match when nothing is selected, as when an empty combo box
        // was saved.
        if (a.value.isEmpty() && combo->currentText().isEmpty()) return true;
        *why = designfile::quotedValue(a.value) + QStringLiteral(" is not in its list; ") +
               (combo->currentText().isEmpty() ? QStringLiteral("nothing is selected")
                                               : designfile::quotedValue(combo->currentText()) +
                                                     QStringLiteral(" stays selected"));
        return false;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setChecked(designfile::flagOf(a.value));
        return true;
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        group->setChecked(designfile::flagOf(a.value));
        return true;
    }
    // QSpinBox::setValue clamps to the box's range, and the messages are built after it so that
    // they name the value actually used. With a range of 0 to 10, "15" sets 10 and reports "15 is
    // outside 0 to 10; 10 was used".
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        bool whole = false;
        const int n = designfile::integerOf(a.value, &whole);
        spin->setValue(n);
        if (!whole)
            *why = designfile::quotedValue(a.value) +
                   QStringLiteral(" is not a whole number; %1 was used").arg(spin->value());
        else if (n < spin->minimum() || n > spin->maximum())
            *why = designfile::numberText(a.value) +
                   QStringLiteral(" is outside %1 to %2; %3 was used")
                       .arg(spin->minimum())
                       .arg(spin->maximum())
                       .arg(spin->value());
        // A spin box always takes some value, so it reports true even when it gives a note.
        return true;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        return applyIndex(
            a.value, tabs->count(), tabs->currentIndex(),
            [tabs](int i) { tabs->setCurrentIndex(i); }, why);
    if (auto *stack = qobject_cast<QStackedWidget *>(w))
        return applyIndex(
            a.value, stack->count(), stack->currentIndex(),
            [stack](int i) { stack->setCurrentIndex(i); }, why);
    *why = QStringLiteral("this window has no field for it");
    // Reached for a widget of any type not tried above.
    return false;
}

} // namespace

// Maps design keys to pointers into this window's members, with the window's own members first and
// then each page adding its own. collectDesign reads through these pointers and applyDesignValue
// writes through them, so the map is only meaningful while this window exists.
designfile::DesignMembers MainWindow::designMembers()
{
    designfile::DesignMembers m;
    m.integers = {{"CompOption", &CompOption},
                  {"SOAprevTab", &SOAprevTab}};
    m.flags = {{"phaseShiftComponents", &phaseShiftComponents}};
    m.texts = {{"CLoadStab", &CLoadStab},
               {"RisoC", &RisoC},
               {"RinC", &RinC},
               {"RfbC", &RfbC},
               {"CfbC", &CfbC},
               {"RngC", &RngC},
               {"CngC", &CngC},
               {"RclC", &RclC},
               {"LLoadStab", &LLoadStab},
               {"RloadL", &RloadL},
               {"RinL", &RinL},
               {"RfbL", &RfbL},
               {"CfbL", &CfbL},
               {"RdL", &RdL},
               {"RsL", &RsL},
               {"RsGainL", &RsGainL},
               {"hostRin", &hostRin},
               {"compRfb", &compRfb},
               {"compCfb", &compCfb},
               {"hostRng", &hostRng},
               {"hostCng", &hostCng}};
    for (Page *page : pages)
        page->addDesignMembers(m);
    return m;
}

// Maps object names to widgets, but only for the names the current keys use: a Widget key's own
// name, and each field name of a Fields key.
QHash<QString, QWidget *> MainWindow::designWidgets()
{
    QSet<QString> names;
    for (const designfile::KeyRule &keyRule : designfile::currentKeys()) {
        if (keyRule.source == designfile::Source::Widget) names.insert(keyRule.key);
        if (keyRule.source == designfile::Source::Fields)
            for (const QString &field : designfile::quadrupleFields(keyRule.key))
                names.insert(field);
    }
    // One walk through the widget tree instead of one for every key.
    QHash<QString, QWidget *> widgets;
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // When two widgets share a name, the first one findChildren returns is kept.
        if (names.contains(name) && !widgets.contains(name)) widgets.insert(name, w);
    }
    return widgets;
}

// Builds one entry for each current key, in key order. A key whose widget or member is missing
// still gets an entry, with an empty value and a warning.
QVector<designfile::Entry> MainWindow::collectDesign()
{
    const designfile::DesignMembers m = designMembers();
    const QHash<QString, QWidget *> widgets = designWidgets();
    QVector<designfile::Entry> entries;
    for (const designfile::KeyRule &keyRule : designfile::currentKeys()) {
        QString value;
        switch (keyRule.source) {
        case designfile::Source::Widget:
            if (QWidget *w = widgets.value(keyRule.key))
                value = readWidget(w, keyRule.form);
            else
                qWarning() << "design file: no widget" << keyRule.key;
            break;
        case designfile::Source::Fields: {
            // A blank typed inside one of these fields would split it in two on reading;
            // "4.7 k" and "4.7k" read as the same value.
            QStringList parts;
            for (const QString &name : designfile::quadrupleFields(keyRule.key)) {
                // A field that is absent or is not a line edit gives an empty part, so the number
                // of parts always matches the number of fields.
                const auto *edit = qobject_cast<QLineEdit *>(widgets.value(name));
                parts << designfile::removeBlanks(edit ? edit->text() : QString());
            }
            value = designfile::partsValue(parts);
            break;
        }
        case designfile::Source::Member:
            // The maps are tried in the order texts, integers, flags, triples, lists, and the
            // first map that holds the key decides how the value is written.
            if (const QString *text = m.texts.value(keyRule.key)) {
                value = *text;
            } else if (const int *n = m.integers.value(keyRule.key)) {
                value = designfile::integerValue(*n);
            } else if (const bool *flag = m.flags.value(keyRule.key)) {
                value = designfile::flagValue(*flag);
            } else if (const QString *t = m.triples.value(keyRule.key)) {
                // A triple's pointer is to the first of three consecutive strings.
                value = designfile::partsValue({t[0], t[1], t[2]});
            } else if (const QStringList *list = m.lists.value(keyRule.key)) {
                QStringList items = *list;
                // A list with 4 items gets two "null" entries appended; one with 8 is cut to its
                // first 6.
                if (keyRule.key == QLatin1String("P3graphables")) {
                    // One entry per graph, whatever the member holds.
                    while (items.size() < 6)
                        items << QStringLiteral("null");
                    items = items.mid(0, 6);
                }
                value = designfile::listValue(items);
            } else {
                qWarning() << "design file: no member" << keyRule.key;
            }
            break;
        }
        entries.append({keyRule.key, value});
    }
    return entries;
}

// Puts one read value into its widget, its fields or a member. A key that is not among the current
// keys is treated as a Member key in integer form, so it can still reach the member maps. It
// returns false only when nothing was written.
bool MainWindow::applyDesignValue(const designfile::Assignment &a,
                                  const designfile::DesignMembers &m,
                                  const QHash<QString, QWidget *> &widgets, QString *why)
{
    const int i = designfile::currentKeyIndex(a.key);
    const Form form = i >= 0 ? designfile::currentKeys()[i].form : Form::Integer;
    const designfile::Source source =
        i >= 0 ? designfile::currentKeys()[i].source : designfile::Source::Member;

    if (source == designfile::Source::Widget) {
        QWidget *w = widgets.value(a.key);
        if (!w) {
            *why = QStringLiteral("this window has no field for it");
            return false;
        }
        return applyWidget(w, a, form, why);
    }

    if (source == designfile::Source::Fields) {
        const QStringList fields = designfile::quadrupleFields(a.key);
        // fixedPartsOf is asked for as many parts as there are fields, and the loop stops at
        // whichever list is shorter.
        const QStringList parts = designfile::fixedPartsOf(a.value, fields.size());
        for (int k = 0; k < fields.size() && k < parts.size(); ++k)
            if (auto *edit = qobject_cast<QLineEdit *>(widgets.value(fields[k])))
                edit->setText(parts[k]);
        *why = firstNumberProblem(parts.mid(0, fields.size()));
        return true;
    }

    // Every text, part and list a member holds is a number, or a word its page reads, but the
    // three-phase graphs' names.
    if (QString *text = m.texts.value(a.key)) {
        *text = a.value;
        *why = designfile::numberProblem(a.value);
    } else if (int *n = m.integers.value(a.key)) {
        *n = designfile::integerOf(a.value);
    } else if (bool *flag = m.flags.value(a.key)) {
        *flag = designfile::flagOf(a.value);
    } else if (QString *t = m.triples.value(a.key)) {
        // Only the three parts that fit the triple are written and checked.
        const QStringList parts = designfile::fixedPartsOf(a.value, 3);
        for (int k = 0; k < 3 && k < parts.size(); ++k)
            t[k] = parts[k];
        *why = firstNumberProblem(parts.mid(0, 3));
    } else if (QStringList *list = m.lists.value(a.key)) {
        *list = designfile::partsOf(a.value);
        // The graphs' names are words, not numbers, so this list alone is not checked.
        if (a.key != QLatin1String("P3graphables")) *why = firstNumberProblem(*list);
    } else {
        *why = QStringLiteral("this window has no value of that name");
        return false;
    }
    return true;
}

// True for any key that some page follows, and for the two keys the window handles itself in
// afterDesignValue; the two functions must agree on these keys.
bool MainWindow::hasAfterDesignValue(const QString &key) const
{
    for (const Page *page : pages)
        if (page->followsDesignValue(key)) return true;
    // A function-level static, built on the first call and then shared by every later call.
    static const QSet<QString> keys = {QStringLiteral("AmpSelectorStab"),
                                       QStringLiteral("ExampleSelection")};
    return keys.contains(key);
}

void MainWindow::afterDesignValue(const QString &key)
{
    // Every page that follows the key is told about it, not only the first.
    for (Page *page : pages)
        if (page->followsDesignValue(key)) page->afterDesignValue(key);
    if (key == QLatin1String("AmpSelectorStab")) {
        // Rebuilds the stability page for the amplifier just selected.
        refreshStab();
    } else if (key == QLatin1String("ExampleSelection")) {
        // Setting the index does not emit activated, which shows the tutorial's overview.
        on_ExampleSelection_activated(ui->ExampleSelection->currentIndex());
    }
}
