#pragma once

#include <vector>

// The prime factors of one value, ascending with repetition, handed out after a leading 1.
// First() rewinds and returns 1.0; Next() returns the next factor, then 0.0 for ever (IsDone()).
class CFactorList {
public:
    explicit CFactorList(double value);
    virtual ~CFactorList() = default;

    double First();
    double Next();
    bool IsDone() const;

private:
    static constexpr int kEntries = 65;  // the 1 and 63 factors, index 0 unused

    void Append(double factor);
    void AppendBeyondEntries(double factor);
    void AppendWholeFactors(double v);
    double Entry(int index) const;

    int m_nCount = 0;
    int m_nState = 0;
    int m_nSize = 0;
    double m_dEntries[kEntries];         // entry 1 is always 1.0
    std::vector<double> m_dMoreEntries;  // entries from kEntries on, for values formed from two operands
};
