// The models applied in a run (`model_stosowany`), looked up in constant time however many
// there are: every engine asks at each model it meets. Marking goes through here so that the
// lookup stays in step with the facts.
#pragma once

#include <cstdint>

#include "kb/context.h"

namespace inference {

bool zastosowany(const kb::Context& ctx, std::int32_t numer);
void oznacz_zastosowany(kb::Context& ctx, std::int32_t numer);

}  // namespace inference
