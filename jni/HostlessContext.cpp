#include "HostlessContext.h"

namespace {
HostlessContext* gInstalled = nullptr;
}

void HostlessContext::install(HostlessContext* context) { gInstalled = context; }

HostlessContext* HostlessContext::installed() { return gInstalled; }
