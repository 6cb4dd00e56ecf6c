#pragma once
// What the SOA page gives the other pages: the Howland pump page takes the SOA page's operating
// point and hands its own back.

#include <QString>

namespace soa {

// An amplifier, the load it drives (texts as typed: "4.7k", "short") and its signal: frequency,
// and the output's range as texts in amperes.
struct OperatingPoint
{
    QString part;
    QString Rload, Cload, Lload;
    QString freq;
    QString maxOut, minOut;
};

class SoaPort
{
public:
    // The page's part, load and signal frequency, with the output current range of its last
    // load line.
    virtual OperatingPoint operatingPoint() const = 0;
    // Takes `point` as one amplifier driving a current into a series load, computes the page
    // and shows it.
    virtual void takeOperatingPoint(const OperatingPoint &point) = 0;

protected:
    ~SoaPort() = default;
};

} // namespace soa
