// tallyplot-send: sends one message to the Tallyplot running for this user in this graphical session.
//   tallyplot-send type N       switch to graph type N (1 Column ... 7 Stock)
//   tallyplot-send erase        empty the data table (the picture stays until the next repaint)
//   tallyplot-send frame-erase  the same, addressed to the main window
// Exit status: 0 delivered, 1 Tallyplot is not running, 2 wrong usage, 3 no answer.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/InstanceLink.h"

namespace {

constexpr const char* kUsage = "usage: tallyplot-send type N | erase | frame-erase\n";

std::optional<InstanceMessage> MessageOfArguments(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "erase") == 0)
        return InstanceMessage{kMsgEraseData, 0};
    if (argc == 2 && std::strcmp(argv[1], "frame-erase") == 0)
        return InstanceMessage{kMsgFrameErase, 0};
    if (argc == 3 && std::strcmp(argv[1], "type") == 0) {
        std::string_view text = argv[2];
        int type = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), type);
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size())
            return InstanceMessage{kMsgSetGraphType, type};
    }
    return std::nullopt;
}

}   // namespace

int main(int argc, char** argv)
{
    std::optional<InstanceMessage> message = MessageOfArguments(argc, argv);
    if (!message) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    switch (SendInstanceMessage(InstanceSocketPath(), *message)) {
    case SendResult::Delivered: return 0;
    case SendResult::NotRunning: std::fputs("tallyplot-send: Tallyplot is not running\n", stderr); return 1;
    case SendResult::Failed: break;
    }
    std::fputs("tallyplot-send: Tallyplot did not answer\n", stderr);
    return 3;
}
