#pragma once
// Texts quoted in capavial-batch's messages, so that no byte of a damaged
// file or of an odd argument can reach the terminal as a control.

#include <string>
#include <string_view>

#include "tools/cli/typed_values.h"
#include "store/profile_key.h"
// quotedKey and quotedText are the tools' own (tools/cli/typed_values.h).
