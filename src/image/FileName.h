#pragma once
// File names typed by the user.
#include <string>
#include <string_view>

// Removes leading and trailing white space, then deletes every \ : * ? " < > | character.
// '/' is this platform's folder separator and stays.
std::string SanitizeFileName(std::string_view path);
