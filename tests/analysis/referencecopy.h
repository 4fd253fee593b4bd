#pragma once
// The reference database of a test's own lives with the tests' shared support, for the
// calculator tests here and the wizard tests of the whole program alike.
#include "support/referencecopy.h"
