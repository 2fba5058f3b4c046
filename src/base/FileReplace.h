#pragma once
// Writes a whole file through a temporary file beside it and a rename, so a failed write
// never leaves a half-written file at the path nor destroys the file already there.
#include <cstdint>
#include <span>
#include <string>

// True when the bytes are at path. On false, nothing changed at path, no temporary file is
// left, and *reason (when given) holds the system's reason. A symbolic link at path stays:
// the file it names (through any chain of links) is replaced, and created when missing.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string* reason = nullptr);

// For a single-threaded program that SIGINT, SIGTERM and SIGHUP end: a temporary file being
// written when one arrives is removed, and the signal then ends the program as before. A
// signal ignored stays ignored. The handlers are set with the first file written.
void RemoveTemporaryFileOnSignals();

// Tests only: called with the temporary file's path once its bytes are written.
void SetFileReplaceTestHook(void (*hook)(const char* tempPath));
