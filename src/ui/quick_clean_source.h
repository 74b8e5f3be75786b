#pragma once

namespace qq {

// How the user asked for a quick clean; the outcome's toast names it.
enum class QuickCleanSource { Shortcut, Menu };

}  // namespace qq
