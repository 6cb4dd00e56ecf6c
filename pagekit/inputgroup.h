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
    // One input of the list: the widget, answered by the group's recompute, or the widget, the
    // signal and the window's member that answers it in its place, for an input whose change
    // does more than recompute (another field to enable, a conversion, a plot to set up). That
    // member runs at every emission of the signal, as the input's own handler, from the moment
    // the group is bound.
    struct Input
    {
        Input(QWidget *widget) : widget(widget) {}
        template <class Widget, class Signal, class Window, class... Args>
        Input(Widget *widget, Signal signal, void (Window::*handler)(Args...))
            : widget(widget), connectHandler([widget, signal, handler](QObject *window) {
                  // The group's window is the handler's owner: the list is its own.
                  return QObject::connect(widget, signal, static_cast<Window *>(window), handler);
              })
        {
        }

        QWidget *widget;
        std::function<QMetaObject::Connection(QObject *window)> connectHandler;
    };

    InputGroup() = default;
    // The inputs outlive the group in a window that is going: a field that loses the focus as
    // the window closes must find nothing to call.
    ~InputGroup();
    InputGroup(const InputGroup &) = delete;
    InputGroup &operator=(const InputGroup &) = delete;

    // Connects each input to `recompute` through the signal by which its user changes it: a line
    // edit left (Return, Tab, a click elsewhere), a button, check box or checkable group box
    // clicked, a combo box's item chosen, a spin box's value, a tab; an input with a handler of
    // its own is connected to that alone, so that nothing runs twice. Nothing recomputes until
    // start(): the page sets up its fields first.
    //
    // A change recomputes unless the inputs are found computed: by the group's notes of each
    // input (remember()), or, where the page keeps its own record of what its figures were
    // computed from, by asking it (`computed`), and then the group notes nothing.
    void bind(QObject *window, std::initializer_list<Input> inputs, std::function<void()> recompute,
              std::function<bool()> computed = nullptr);
    // The page has computed its inputs as they stand: they are noted, and from now on the
    // user's changes recompute.
    void start();
    bool isStarted() const { return started; }

    // Notes the inputs as they stand: the figures on screen are computed from them. An input
    // changed and changed back, or left as it was, is found as noted and recomputes nothing.
    // Called by the member that recomputes, whoever asked it to; an input whose recompute did
    // not note it recomputes again when next left.
    void remember();
    // Recomputes where an input no longer holds what was noted: something other than the user
    // wrote it (another page's set-up) and the page still shows figures of before. A page that
    // keeps its own record says itself what it shows, and is left to it.
    void recomputeIfChanged();

    QVector<QWidget *> inputs() const;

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
    std::function<bool()> computed;
    bool started = false;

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
