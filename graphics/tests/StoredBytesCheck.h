// The stored-bytes check lives with the core test support; kept here for the tests that name it.
#pragma once

#include "core/tests/support/StoredBytesCheck.h"
