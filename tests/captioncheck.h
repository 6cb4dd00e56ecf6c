#pragma once
// Finds captions a user cannot read in full: labels, buttons, radio buttons, check boxes, group
// titles and tab texts whose text is wider or taller than the room their widget has on screen,
// and labels that run into their neighbour.
// Used by the layout test for the pages of the main window and for the dialogs.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace captioncheck {

QString describe(const QWidget *w, const QString &text, QSize need, QRect room);

// The part of the widget the window really shows: its parents cut it off at their edges.
QRect shownRect(const QWidget *w);

// Where the text of a label sits and how large it is.
QSize labelTextSize(const QLabel *l, int availableWidth);

// The room a label gives its text: its contents less its margin and its indent.
QRect labelRoom(const QLabel *l);

void checkLabel(const QLabel *l, QStringList *out);

void checkButton(const QAbstractButton *b, QStringList *out);

void checkGroupBox(const QGroupBox *g, QStringList *out);

void checkTabs(const QTabWidget *t, QStringList *out);

// Where the text of a shown label stands, in `root`'s coordinates; empty for a label that shows
// a picture, no text, or more than one line.
QRect labelTextIn(const QLabel *l, const QWidget *root);

// Whether `right` is meant to read with `left` before it: a unit after its value (a short text
// without a space: "V", "kHz", "°C/W"), a value after its caption ("23.7 kHz", "-40"), anything
// after a caption that introduces it ("Ripple Voltage =", "Frequency of Peaking:").
bool readsWith(const QString &left, const QString &right);

// The labels of `root` that run into their neighbour on a line: texts that overlap, or that
// stand less than two word spaces apart and so read as one ("2.92 dB Phase Margin"), unless the
// second is meant to read with the first. One line for each pair.
QStringList textsRunTogether(QWidget *root);

// The boxed labels of `root` whose text comes nearer the box than a word space, or breaks a line
// of its own to fit. One line each.
QStringList boxesCramped(QWidget *root);

// The room a field gives its text: the style's contents of its frame, less its text margins and
// the two pixels QLineEdit keeps clear each side.
QRect fieldRoom(const QLineEdit *f);

// The shown fields of `root` whose value is wider than the room they give it, one line each.
QStringList fieldsCut(QWidget *root);

// The shown check boxes and radio buttons of `root` whose indicator is less than half the height
// of their text's line, one line each.
QStringList indicatorsSmall(QWidget *root);

// Every caption of `root` and its visible descendants that does not fit, one line each.
QStringList clippedCaptions(QWidget *root);

} // namespace captioncheck
