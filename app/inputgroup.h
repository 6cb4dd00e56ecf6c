#pragma once
// The inputs of a page that one member recomputes from, connected in one place, so that a new
// field is one more entry in its page's list and cannot be left without a recompute.

#include <QPointer>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>
#include <initializer_list>

class InputGroup
{
public:
    InputGroup() = default;
    // The inputs outlive the group in a window that is going: a field that loses the focus as
    // the window closes must find nothing to call.
    ~InputGroup();
    InputGroup(const InputGroup &) = delete;
    InputGroup &operator=(const InputGroup &) = delete;

    // Connects each input to `recompute` through the signal by which its user changes it: a line
    // edit left (Return, Tab, a click elsewhere), a button, check box or checkable group box
    // clicked, a combo box's item chosen, a spin box's value, a tab. An input that `window`
    // binds a slot of its own to by name (on_<object>_<signal>) keeps that slot and is not
    // connected again, so that nothing runs twice. The inputs are noted as they stand: the
    // page has computed them.
    void bind(QObject *window, std::initializer_list<QWidget *> inputs,
              std::function<void()> recompute);

    // Notes the inputs as they stand: the figures on screen are computed from them. An input
    // changed and changed back, or left as it was, is found as noted and recomputes nothing.
    // Called by the member that recomputes, whoever asked it to; an input whose recompute did
    // not note it recomputes again when next left.
    void remember();
    // The figures on screen are not those of the inputs (a computation was cancelled): the next
    // input left recomputes, changed or not.
    void forget();

    QVector<QWidget *> inputs() const;

    // Whether `window` has a slot bound by name to `input`.
    static bool boundByName(const QObject *window, const QWidget *input);
    // What an input holds, as far as a computation can read it.
    static QVariant state(const QWidget *input);

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        QVariant noted; // invalid while nothing is noted
    };
    QVector<Entry> entries;
    QVector<QMetaObject::Connection> connections;
    std::function<void()> recompute;

    void changed(int index);
};

// Notes a group's inputs when it goes out of scope: put at the top of a recompute, it notes
// them after the fields have taken what the recompute writes back (a limit's message, a
// reformatted value), however the recompute returns.
class RememberInputs
{
public:
    explicit RememberInputs(InputGroup &group) : group(group) {}
    ~RememberInputs() { group.remember(); }
    RememberInputs(const RememberInputs &) = delete;
    RememberInputs &operator=(const RememberInputs &) = delete;

private:
    InputGroup &group;
};
