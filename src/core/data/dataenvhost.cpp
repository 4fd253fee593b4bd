/*
 * Keeps one host pointer for the whole program, null until install.
 */
#include "core/data/dataenvhost.h"

namespace {
DataEnvHost* g_host = nullptr;
} // namespace

DataEnvHost* DataEnvHost::application() { return g_host; }

void DataEnvHost::install(DataEnvHost* host) { g_host = host; }
