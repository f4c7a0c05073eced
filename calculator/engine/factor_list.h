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
    int m_nCount = 0;
    int m_nState = 0;
    int m_nSize = 0;
    std::vector<double> m_dEntries;  // index 0 unused; entry 1 is always 1.0
};
