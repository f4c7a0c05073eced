#pragma once

#include "platform/controls.h"

// The font of a field that the user cannot scroll (the result fields are disabled): the full font while
// the field's whole text fits, else the largest smaller size of it in which every character shows.
class FittedFieldFont {
public:
    // Gives the field the font its present text fits in.
    void Fit(CEdit& field, CFont& full);

private:
    CFont m_smaller;  // the field's font while the full one is too large
};
