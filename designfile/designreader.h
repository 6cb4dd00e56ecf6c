#pragma once

#include "designfile/designformat.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Turns the lines of a design file into assignments to the keys of this release. Files of
// releases before 7 store parts as catalog indices, keep some values under older keys and in
// other units; this is where they become what this release writes (the older keys read what
// earlier lines have set), and where a file becomes the one value of each key that the window
// applies. No widgets.
namespace designfile {

struct Assignment
{
    QString key;   // a key of currentKeys(), or "SOAprevTab"
    QString value; // in the form the key is written in by this release
    // Select the combo box's first item unless the value names one of its items (the heatsink
    // and package lists of older files, whose entries no longer match).
    bool firstItem = false;
};

// What the window holds when a line is read, for the older keys that build on earlier lines
// of the file, or on the window where the file has no such line.
struct WindowState
{
    int signalType = 0;
    int soaPrevTab = 0;
    QString soaMaxOut;

    // As the window has it once it has applied a (only assignments change these members
    // while a file is applied).
    void follow(const Assignment &a);
};

// Part names for the catalog indices that releases before 7 stored.
struct CatalogIndexNames
{
    std::function<QString(int)> amp;
    std::function<QString(int)> host;
    std::function<QString(int)> pwm;
};

struct LineAssignment
{
    int line = 0; // number of the file line that made it
    Assignment assignment;
};

// Release number's first dot-separated field as an integer; 0 when it is no number.
int majorRelease(const QString &version);

// A series load from the magnitude (ohm) and angle (degrees) that older files stored, at the
// signal frequency f (Hz): R = |Z| cos θ, and the reactance |Z| sin θ as an inductance
// (θ > 0, X / 2πf) or a capacitance (θ < 0, 1 / 2πf|X|). Texts as engString writes them; the
// element that is not there is "short". ok is false when f gives no finite element (f = 0):
// then only the resistance is kept and the reactive elements are both "short".
struct SeriesLoad
{
    QString r, l, c;
    bool ok = true;
};
SeriesLoad seriesLoadOf(double z, double thetaDegrees, double f);

// The older key tabWidget: which signal (SignalType) and which tab of SOAtabWidget it selects,
// and whether it picks the DC motor load. soaPrevTab is what the older key SOAprevTab left.
struct OldSignalTab
{
    bool setsSignalType = false;
    int signalType = 0;
    bool setsTab = false;
    int tab = 0;
    bool dcMotor = false;
};
OldSignalTab oldSignalTab(int tabWidget, int soaPrevTab);

// Range of the integer members that other pages use as codes or divisors; false when n is
// outside it. Keys without a range accept any integer.
bool integerAllowed(const QString &key, int n);

// Why a value cannot be used where a number belongs, as a problem text says it ("\"10kk\" is
// not a number; ..."): the number reader refuses it (a stray character, a comma for the point,
// an exponent beyond any number). Empty for a number, an empty value, and a word, which the
// parsers ("open", "inf") or a page ("auto") read in a number's place, or the page judges.
QString numberProblem(const QString &value);

// A key that a line of a design file may hold: one of this release, an older one that is still
// read, or "Version".
bool knownKey(const QString &key);

class DesignReader
{
public:
    explicit DesignReader(CatalogIndexNames names);

    // The assignments that one line makes, in the order they are to be applied. A line of an
    // unknown key, and the Version line itself, make none.
    QVector<Assignment> translate(const FileLine &line, const WindowState &now);

    // A whole file as the window applies it: every line translated in turn, the window's state
    // followed from `start`; then each key once, with its last value in the file, at the place
    // of that last assignment. A file that gives every key once is applied as it is written;
    // one that gives a key again applies only its last value, and keys that come after that
    // value (a part whose change resets other keys) still come after it. The lines of keys
    // this release does not know are named in one problem at the end.
    QVector<LineAssignment> readAll(const ParsedDesign &design, WindowState start);

    // Still true when no Version line of release 7 or later has been read.
    bool olderRelease() const { return older; }
    // Values that could not be used as their key needs, one text per value ("line 4,
    // CompOption: ..."); the window shows them once the file is read.
    const QStringList &problems() const { return found; }

private:
    QVector<Assignment> translateOlderKey(const FileLine &line, const WindowState &now);
    QVector<Assignment> checkedCurrent(const FileLine &line, const KeyRule &rule);
    int readInteger(const FileLine &line);
    void problem(const FileLine &line, const QString &what);

    CatalogIndexNames names;
    bool older = true;
    double loadMagnitude = 0;
    double loadAngle = 0;
    QStringList found;
    // Lines of unknown keys: how many, and the first few by key and line.
    int unknownLines = 0;
    QStringList unknownShown;
};

} // namespace designfile
