#pragma once
// The renderer's --watch: the image is drawn again whenever its input file changes.
#include <functional>
#include <string>

// Calls render once, then again each time the file at input is written, replaced by a rename
// or created, until SIGINT or SIGTERM (and SIGHUP, unless ignored) arrives: then returns 0.
// The input's folder is watched, not the file, so that an editor's or a script's rename over
// it is seen. A burst of changes (a file written in pieces) gives one render once it has been
// quiet for a moment. A signal that arrives while an image is written waits until the file
// is complete, so an interrupted run never leaves a temporary file. Returns 1, with a line on
// standard error, when the folder cannot be watched or goes away.
int WatchAndRender(const std::string& input, const std::function<void()>& render);
