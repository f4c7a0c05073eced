#pragma once

#include <vector>

// The prime factors of one value, ascending with repetition, handed out after a leading 1.
// First() rewinds and returns 1.0; Next() returns the next factor, then 0.0 for ever (IsDone()).
class CFactorList {
public:
    explicit CFactorList(double value);
    // The list of a value that divides the value `ofMultiple` was built from: the same list as
    // CFactorList(value), found among the multiple's factors instead of in the prime table again.
    CFactorList(double value, const CFactorList& ofMultiple);
    virtual ~CFactorList() = default;

    double First();
    double Next();
    bool IsDone() const;

private:
    static constexpr int kEntries = 65;  // the 1 and 63 factors, index 0 unused

    void Factorise(double value);
    void FactoriseAmong(double value, const CFactorList& ofMultiple);
    void Append(double factor);
    void AppendBeyondEntries(double factor);
    void AppendWholeFactors(double v);
    double Entry(int index) const;

    int m_nCount = 0;
    int m_nState = 0;
    int m_nSize = 0;
    double m_dValue = 0.0;               // the value factorised
    double m_dEntries[kEntries];         // entry 1 is always 1.0
    std::vector<double> m_dMoreEntries;  // entries from kEntries on, for values formed from two operands
};
