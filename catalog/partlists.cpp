/*
 * Looks up parts in the catalog lists by name, package code or pre-7 index, and builds the name
 * lists for the part combo boxes. The free functions take the vectors as arguments; PartLists
 * members forward to them with its own five vectors, so one of its loaders must run before any
 * lookup means anything. A lookup that finds nothing falls back instead of failing: the first
 * record, the last record's name, the list's size or "-".
 */
#include "catalog/partlists.h"

namespace catalog {

namespace {

// No matching name gives the list's first record, and a default-built record only when the list is
// empty.
template <class Record> Record firstNamed(const QVector<Record> &list, const QString &ampName)
{
    for (const Record &record : list)
        if (record.getAmpName() == ampName) return record;
    return list.isEmpty() ? Record() : list.first();
}

// An index no record claims maps to the last record's name; an empty list gives an empty string.
template <class Record> QString nameOfOldIndex(const QVector<Record> &list, int index)
{
    for (const Record &record : list)
        if (record.getPreV6Index() == index) return record.getAmpName();
    return list.isEmpty() ? QString() : list.last().getAmpName();
}

// The pointer points into the list itself and is valid only while that list is unchanged.
const packageStyle *findPackage(const QVector<packageStyle> &list, const QString &code)
{
    for (const packageStyle &style : list)
        if (style.getCode() == code) return &style;
    return nullptr;
}

} // namespace

void loadPartLists(QVector<amp> &ampList, QVector<amp> &hostList, QVector<pwm> &pwmList,
                   QVector<packageStyle> &packageList, QVector<heatsink> &heatsinkList)
{
    // The same readers includePreReleased uses, with false passed as its flag would be, plus the
    // host table, which includePreReleased does not read again.
    amp().readFile(ampList, false);
    amp().readHostFile(hostList);
    pwm().readFile(pwmList, 0, false);
    packageStyle().readFile(packageList);
    heatsink().readFile(heatsinkList);
}

amp findLinear(const QVector<amp> &list, const QString &ampName)
{
    return firstNamed(list, ampName);
}

pwm findSwitching(const QVector<pwm> &list, const QString &ampName)
{
    return firstNamed(list, ampName);
}

int ampVectorIndex(const QVector<amp> &list, const QString &ampName)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).getAmpName() == ampName) return i;
    // No match gives list.size(), one past the last valid index, so a caller must check the result
    // before indexing with it.
    return list.size();
}

QString interpretPackage(const QVector<packageStyle> &list, const QString &code)
{
    const packageStyle *style = findPackage(list, code);
    return style ? style->getShortDesc() : QStringLiteral("-");
}

QString interpretPackageFullDesc(const QVector<packageStyle> &list, const QString &code)
{
    const packageStyle *style = findPackage(list, code);
    return style ? style->getFullDesc() : QStringLiteral("-");
}

QString beforeV7IndexToName(const QVector<amp> &list, int index)
{
    return nameOfOldIndex(list, index);
}

QString beforeV7IndexToName(const QVector<pwm> &list, int index)
{
    return nameOfOldIndex(list, index);
}

} // namespace catalog

namespace catalog {

PartComboLists partComboLists(const QVector<amp> &ampList, const QVector<pwm> &pwmList)
{
    PartComboLists lists;
    // "All Parts" comes first, so the heatsink page's entries sit one place after the linear
    // parts' positions in ampList.
    lists.heatsinkPage << QStringLiteral("All Parts");
    for (const amp &a : ampList) {
        lists.linear << a.getAmpName();
        lists.heatsinkPage << a.getAmpName();
    }
    for (const pwm &p : pwmList) {
        const QString name = p.getAmpName();
        const int outputs = p.getOutputs();
        lists.allPwm << name;
        lists.heatsinkPage << name;
        // The output count picks the pages: 1 lists a part for power and three-phase, 2 for power
        // and, unless its ramp is "Digital", control, 3 for three-phase only; any other count
        // reaches only allPwm and the heatsink page.
        if (outputs == 1 || outputs == 2)
            lists.powerPage << name;
        if (outputs == 1 || outputs == 3)
            lists.threePhase << name;
        if (outputs == 2 && p.getRamp() != QLatin1String("Digital"))
            lists.control << name;
    }
    return lists;
}

void PartLists::loadPartLists()
{
    catalog::loadPartLists(ampVector, hostVector, pwmVector, packageVector, heatsinkVector);
}

void PartLists::includePreReleased(bool included)
{
    // Only these four lists are read again; hostVector keeps whatever loadPartLists gave it.
    amp().readFile(ampVector, included);
    pwm().readFile(pwmVector, 0, included);
    packageStyle().readFile(packageVector);
    heatsink().readFile(heatsinkVector);
}

amp PartLists::findLinear(const QString &ampName) const
{
    return catalog::findLinear(ampVector, ampName);
}

pwm PartLists::findSwitching(const QString &ampName) const
{
    return catalog::findSwitching(pwmVector, ampName);
}

int PartLists::ampVectorIndex(const QString &ampName) const
{
    return catalog::ampVectorIndex(ampVector, ampName);
}

QString PartLists::interpretPackage(const QString &code) const
{
    return catalog::interpretPackage(packageVector, code);
}

QString PartLists::interpretPackageFullDesc(const QString &code) const
{
    return catalog::interpretPackageFullDesc(packageVector, code);
}

QString PartLists::beforeV7IndextoAmpName(int index) const
{
    return beforeV7IndexToName(ampVector, index);
}

QString PartLists::beforeV7IndextoPwmName(int index) const
{
    return beforeV7IndexToName(pwmVector, index);
}

QString PartLists::beforeV7IndextoHostName(int index) const
{
    return beforeV7IndexToName(hostVector, index);
}

} // namespace catalog
