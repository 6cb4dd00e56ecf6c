#include "app/inputgroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSpinBox>
#include <QTabWidget>

void InputGroup::bind(QObject *window, std::initializer_list<QWidget *> inputs,
                      std::function<void()> recompute_)
{
    recompute = std::move(recompute_);
    for (QWidget *input : inputs) {
        const int index = entries.size();
        entries.append(Entry{input, state(input)});
        if (boundByName(window, input)) continue;
        const auto changedHere = [this, index] { changed(index); };
        // The user's own signals only: a page that sets its inputs itself (an example, a design
        // file, a button that writes a value) recomputes once it has set them all.
        if (auto *edit = qobject_cast<QLineEdit *>(input)) {
            connections << QObject::connect(edit, &QLineEdit::editingFinished, window, changedHere);
        } else if (auto *box = qobject_cast<QGroupBox *>(input)) {
            connections << QObject::connect(box, &QGroupBox::clicked, window, changedHere);
        } else if (auto *button = qobject_cast<QAbstractButton *>(input)) {
            connections << QObject::connect(button, &QAbstractButton::clicked, window, changedHere);
        } else if (auto *combo = qobject_cast<QComboBox *>(input)) {
            connections << QObject::connect(combo, QOverload<int>::of(&QComboBox::activated),
                                            window, changedHere);
        } else if (auto *spin = qobject_cast<QSpinBox *>(input)) {
            connections << QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged),
                                            window, changedHere);
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(input)) {
            connections << QObject::connect(
                spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), window, changedHere);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(input)) {
            connections << QObject::connect(tabs, &QTabWidget::currentChanged, window, changedHere);
        } else {
            qWarning("InputGroup: %s is no kind of input", qPrintable(input->objectName()));
        }
    }
}

InputGroup::~InputGroup()
{
    for (const QMetaObject::Connection &c : qAsConst(connections))
        QObject::disconnect(c);
}

void InputGroup::changed(int index)
{
    Entry &e = entries[index];
    if (!e.widget) return;
    const QVariant now = state(e.widget);
    // A button that holds no state recomputes whenever it is clicked.
    if (now.isValid() && e.noted == now) return;
    // The recompute notes what it computed; one that did not compute (it was cancelled, or
    // left for later) leaves the input to count as changed the next time too.
    recompute();
}

void InputGroup::remember()
{
    for (Entry &e : entries) {
        if (e.widget) e.noted = state(e.widget);
    }
}

void InputGroup::forget()
{
    for (Entry &e : entries)
        e.noted = QVariant();
}

QVector<QWidget *> InputGroup::inputs() const
{
    QVector<QWidget *> widgets;
    for (const Entry &e : entries)
        widgets << e.widget.data();
    return widgets;
}

bool InputGroup::boundByName(const QObject *window, const QWidget *input)
{
    const QByteArray prefix = "on_" + input->objectName().toLatin1() + '_';
    const QMetaObject *meta = window->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).name().startsWith(prefix)) return true;
    }
    return false;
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
