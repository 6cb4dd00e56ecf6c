// Numbers are read and written with a point whatever the desktop's language: design files and
// signals travel between computers, and a figure must not change with the desktop. Both halves
// are kept, as either alone leaves a gap: the value reader follows no locale at all
// (values/engvalues.cpp), since the C library's locale is one setting of the whole process that
// any library may change; and here, right after Qt has set that locale from the environment as
// the application object is built, and before any widget is made, its numeric part goes back to
// C, so that no other C or C++ call writes or reads a comma, and Qt's default locale, which spin
// boxes, table cells and plot tick labels take, becomes C. The other parts stay the desktop's,
// so that file names and messages keep their characters. It runs in the program and in every
// test alike.
#include <QCoreApplication>
#include <QLocale>

#include <clocale>

namespace {

void keepNumbersWithAPoint()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepNumbersWithAPoint)
