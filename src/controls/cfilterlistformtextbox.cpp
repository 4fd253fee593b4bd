/*
 * Narrows the key test that the inherited KeyPress asks: digits and unaccented letters start the
 * search, while "+" (43) gives false and gets the default handling.
 */
#include "controls/cfilterlistformtextbox.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "CFilterListFormTextBox", "CListFormTextBox",
                                         [] { return new CFilterListFormTextBox; });
} // namespace

bool CFilterListFormTextBox::startssearch(int nKeyCode) const {
    return (nKeyCode >= 48 && nKeyCode <= 57) || (nKeyCode >= 65 && nKeyCode <= 90) ||
           (nKeyCode >= 97 && nKeyCode <= 122);
}
