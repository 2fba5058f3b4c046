// The command-line option parser on any arguments (NUL separates them): it either fails with
// a one-line message or gives options within their ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "RenderOptions.h"

// Splits the input at each NUL byte into at most 64 arguments, so two NULs in a row give an empty
// argument and bytes past the 64th argument are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    // A last piece with no closing NUL still counts, but an input ending in NUL adds no empty
    // argument after it.
    if (!current.empty() && args.size() < 64)
        args.push_back(current);

    RenderOptions opts;
    std::string error;
    if (!ParseRenderOptions(args, opts, error)) {
        FuzzCheck(!error.empty() && error.find('\n') == std::string::npos, "a failure has a one-line message");
        return 0;
    }
    FuzzCheck(error.empty(), "no message on success");
    // Help, version and setting-list requests end the checks here, so the output and range rules
    // below apply only to runs that render.
    if (opts.bHelp || opts.bVersion || opts.bListSettings)
        return 0;
    FuzzCheck(!opts.strOutput.empty(), "an output is required");
    FuzzCheck(opts.nType >= 0 && opts.nType <= 7, "a graph type 1 to 7, or the stored one");
    // The goto leaves the loop on the first allowed depth, so reaching the failing check means
    // none matched.
    for (int depth : {1, 2, 4, 8, 24})
        if (opts.nDepth == depth)
            goto depthOk;
    FuzzCheck(false, "a depth of 1, 2, 4, 8 or 24");
depthOk:
    for (int size : {opts.nWidth, opts.nHeight, opts.nTargetWidth, opts.nTargetHeight})
        FuzzCheck(size == 0 || (size >= 16 && size <= 8192), "sizes within 16 to 8192, or the stored ones");
    FuzzCheck((opts.nWidth == 0) == (opts.nHeight == 0), "a size is both or neither");
    for (const SettingOverride& o : opts.overrides)
        FuzzCheck(!o.group.empty() && !o.name.empty(), "an override names its group and value");
    return 0;
}
