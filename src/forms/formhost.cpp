/*
 * Holds the one installed host; install replaces the pointer and deletes nothing.
 */
#include "forms/formhost.h"

namespace {
FormHost* installed = nullptr;
}

FormHost* FormHost::application() { return installed; }
void FormHost::install(FormHost* host) { installed = host; }
