#pragma once
// One window per font and screen, made once and walked by every row that asks for that pair, in
// place of a new window per row: a whole MainWindow is the dearest thing a test makes. Each row
// starts where a user with a new window would: the design the window had when it was new,
// opened as a user opens a file, the tutorials closed, the home page shown.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <tuple>

class Window;

namespace sharedwindow {

// What a window is made for: the application font's size, the screen or window size, and what
// else a test tells its windows apart by (a route, a first size from the Font menu).
struct Key
{
    int points = 0;
    QSize size;
    int variant = 0;
    bool operator==(const Key &o) const
    {
        return std::tie(points, variant) == std::tie(o.points, o.variant) && size == o.size;
    }
};

// One window is kept at a time: the application font is every window's, so a second window at
// another size would change the first one's texts under it. Rows that share a key best stand
// together.
class Windows
{
public:
    using Make = std::function<std::unique_ptr<Window>()>;

    Windows();
    ~Windows();

    // The window kept for `key`, started afresh; or, when none is kept for it, a new one from
    // `make`, whose design is kept to start the next rows from.
    Window &at(const Key &key, const Make &make);

    // Before each row: a window kept for another test function goes, with its font.
    void beforeRow();

    // After each row: with no window kept, the application font is the platform's again.
    void afterRow();

    // A window that has been where a new one has not (the Font menu, which cannot give back the
    // desktop's font) goes: the next row gets a new one.
    void spend() { drop(); }

    // The window goes, and the application font is the platform's again.
    void drop();

private:
    void restart();

    QTemporaryDir folder;
    QString startingDesign;
    QByteArray function;
    std::unique_ptr<Window> window;
    Key kept;
};

} // namespace sharedwindow
