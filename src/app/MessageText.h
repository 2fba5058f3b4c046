#pragma once
// Fills the %s and %d places of a numbered text, in order, with ready-made values. The
// values are never read as formats, so a path holding "%s" cannot upset the message.
#include <initializer_list>
#include <string>
#include <string_view>

std::string FillText(std::string_view text, std::initializer_list<std::string_view> values);
