#pragma once

#include <string_view>
#include <vector>

#include "engine/entity.h"

namespace qq {

// WeChat ids after looser cues than the catalogue's ("加微信 ...", "微信，...", "VX ...",
// "wechat = \"...\"") ("loose-wechat-id"); only where a cue comes first.
std::vector<Entity> findLooseWechatIds(std::u16string_view text);

}  // namespace qq
