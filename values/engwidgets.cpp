#include "values/engwidgets.h"

#include "values/engvalues.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <qcustomplot.h>

#include <cmath>

namespace eng {

namespace {

// A red field's tip, where its text holds a comma: many desktops write decimals so, and the
// fields read a point only (design files must read the same everywhere). The field's mark owns
// its tip: a field that is no longer red has none.
void tellTheDecimalMark(QLineEdit *edit, bool red)
{
    const bool comma = red && edit->text().contains(QLatin1Char(','));
    edit->setToolTip(comma ? QStringLiteral("Type a point, not a comma, as the decimal mark")
                           : QString());
}

void setTextColour(QLineEdit *edit, Qt::GlobalColor colour)
{
    // A fresh palette with only Text set, so every other role stays inherited.
    QPalette palette;
    palette.setBrush(QPalette::Text, QBrush(colour));
    edit->setPalette(palette);
    tellTheDecimalMark(edit, colour == Qt::red);
}

// A readable text: black while the field is enabled, gray while it is disabled, whichever it was
// when read, so that a field disabled or enabled after its last read (a radio button choosing the
// other field) looks as it is.
void setReadableColours(QLineEdit *edit)
{
    QPalette palette;
    palette.setBrush(QPalette::Active, QPalette::Text, QBrush(Qt::black));
    palette.setBrush(QPalette::Inactive, QPalette::Text, QBrush(Qt::black));
    palette.setBrush(QPalette::Disabled, QPalette::Text, QBrush(Qt::gray));
    edit->setPalette(palette);
    tellTheDecimalMark(edit, false);
}

} // namespace

void setEngLabel(double value, QLabel *label, const QString &unit)
{
    label->setText(engLabelText(value, unit));
}

void setEngLineEdit(double value, QLineEdit *edit, const QString &unit)
{
    edit->setText(engLineEditText(value, unit));
}

void setEngItemText(double value, QCPItemText *item, const QString &unit)
{
    item->setText(engItemText(value, unit));
}

double parseLineEdit(QLineEdit *edit, const QString &kind, bool *ok)
{
    const QString text = edit->text();
    setReadableColours(edit);
    bool valid = true;
    const double value = parseFieldText(text, kind, &valid);
    if (!valid)
        setTextColour(edit, Qt::red);
    if (ok)
        *ok = valid;
    return value;
}

bool inRange(double value, Range range)
{
    if (!std::isfinite(value))
        return false;
    switch (range) {
    case Range::Any:
        return true;
    case Range::NonNegative:
        return value >= 0;
    case Range::Positive:
        return value > 0;
    case Range::Temperature:
        return value >= -273.15;
    }
    return true;
}

double parseLineEdit(QLineEdit *edit, const QString &kind, Range range, bool *ok)
{
    bool readable = true;
    const double value = parseLineEdit(edit, kind, &readable);
    const bool usable = readable && inRange(value, range);
    if (!usable)
        setFieldRed(edit);
    if (ok)
        *ok = usable;
    return value;
}

double parseMagnitude(QLineEdit *edit, const QString &kind, bool *ok)
{
    bool usable = true;
    const double value = parseLineEdit(edit, kind, Range::NonNegative, &usable);
    if (usable && isNotANumberWord(edit->text())) {
        usable = false;
        setFieldRed(edit);
    }
    if (ok) *ok = usable;
    return value;
}

bool holdsWord(QLineEdit *edit, const QString &word)
{
    if (edit->text() != word)
        return false;
    setReadableColours(edit);
    return true;
}

bool holdsWord(QLineEdit *edit, bool (*readsAsWord)(const QString &text))
{
    if (!readsAsWord(edit->text())) return false;
    setReadableColours(edit);
    return true;
}

void setFieldRed(QLineEdit *edit)
{
    setTextColour(edit, Qt::red);
}

void setFieldMark(QLineEdit *edit, bool red)
{
    if (red) {
        setTextColour(edit, Qt::red);
    } else {
        edit->setPalette(QPalette());
        tellTheDecimalMark(edit, false);
    }
}

void setNoResult(QLabel *label)
{
    label->setText(noResultText());
    setResultRed(label, true);
}

void setResultRed(QLabel *label, bool red)
{
    const QString sheet = red ? QStringLiteral("QLabel { color : red; }")
                              : QStringLiteral("QLabel { color : black; }");
    // Setting a style sheet polishes the label anew even where it holds that sheet already.
    if (label->styleSheet() != sheet) label->setStyleSheet(sheet);
}

double parseItemValue(const QString &text, QCPItemText *item)
{
    item->setColor(QColor(0, 0, 0));
    bool valid = true;
    const double value = parseItemText(text, &valid);
    if (!valid)
        item->setColor(QColor(255, 0, 0));
    return value;
}

} // namespace eng
