#include "pagekit/inputgroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

void InputGroup::bind(QObject *window, std::initializer_list<Input> inputs,
                      std::function<void()> recompute_, std::function<bool()> computed_)
{
    recompute = std::move(recompute_);
    computed = std::move(computed_);
    for (const Input &input : inputs) {
        const int index = entries.size();
        entries.append(Entry{input.widget, QVariant()});
        if (input.connectHandler) {
            connections << input.connectHandler(window);
            continue;
        }
        const auto changedHere = [this, index] { changed(index); };
        // The user's own signals only: a page that sets its inputs itself (an example, a design
        // file, a button that writes a value) recomputes once it has set them all.
        if (auto *edit = qobject_cast<QLineEdit *>(input.widget)) {
            connections << QObject::connect(edit, &QLineEdit::editingFinished, window, changedHere);
        } else if (auto *box = qobject_cast<QGroupBox *>(input.widget)) {
            connections << QObject::connect(box, &QGroupBox::clicked, window, changedHere);
        } else if (auto *button = qobject_cast<QAbstractButton *>(input.widget)) {
            connections << QObject::connect(button, &QAbstractButton::clicked, window, changedHere);
        } else if (auto *combo = qobject_cast<QComboBox *>(input.widget)) {
            connections << QObject::connect(combo, QOverload<int>::of(&QComboBox::activated),
                                            window, changedHere);
        } else if (auto *spin = qobject_cast<QSpinBox *>(input.widget)) {
            connections << QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged),
                                            window, changedHere);
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(input.widget)) {
            connections << QObject::connect(
                spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), window, changedHere);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(input.widget)) {
            connections << QObject::connect(tabs, &QTabWidget::currentChanged, window, changedHere);
        } else {
            qWarning("InputGroup: %s is no kind of input", qPrintable(input.widget->objectName()));
        }
    }
}

void InputGroup::start()
{
    remember();
    started = true;
}

InputGroup::~InputGroup()
{
    for (const QMetaObject::Connection &c : qAsConst(connections))
        QObject::disconnect(c);
}

void InputGroup::changed(int index)
{
    Entry &e = entries[index];
    if (!started || !e.widget) return;
    if (computed) {
        if (computed()) return;
    } else {
        const QVariant now = state(e.widget);
        // A button that holds no state recomputes whenever it is clicked.
        if (now.isValid() && e.noted == now) return;
    }
    // The recompute notes what it computed; one that did not compute (it was cancelled, or
    // left for later) leaves the input to count as changed the next time too.
    recompute();
}

void InputGroup::remember()
{
    if (computed) return; // the page's own record answers
    for (Entry &e : entries) {
        if (e.widget) e.noted = state(e.widget);
    }
}

void InputGroup::recomputeIfChanged()
{
    if (!started || computed) return;
    for (const Entry &e : qAsConst(entries)) {
        if (e.widget && state(e.widget) != e.noted) {
            recompute();
            return;
        }
    }
}

QVector<QWidget *> InputGroup::inputs() const
{
    QVector<QWidget *> widgets;
    for (const Entry &e : entries)
        widgets << e.widget.data();
    return widgets;
}

QVariant InputGroup::state(const QWidget *input)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(input)) return edit->text();
    if (auto *box = qobject_cast<const QGroupBox *>(input)) return box->isChecked();
    if (auto *button = qobject_cast<const QAbstractButton *>(input))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    // The name as well as the place: a refilled list may show another part at the same place.
    if (auto *combo = qobject_cast<const QComboBox *>(input))
        return QStringList{QString::number(combo->currentIndex()), combo->currentText()};
    if (auto *spin = qobject_cast<const QSpinBox *>(input)) return spin->value();
    if (auto *spin = qobject_cast<const QDoubleSpinBox *>(input)) return spin->value();
    if (auto *tabs = qobject_cast<const QTabWidget *>(input)) return tabs->currentIndex();
    return QVariant();
}
