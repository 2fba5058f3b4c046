#include "FakePlatform.h"

#include <gtest/gtest.h>

int CFakePlatform::MessageBox(QWidget*, const std::string& text, const std::string& caption, MessageButtons buttons,
                              MessageIcon icon)
{
    messages.push_back({text, caption, buttons, icon});
    if (!answers.empty()) {
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    if (buttons != kMbOk)
        ADD_FAILURE() << "unexpected question: " << text;
    return buttons == kMbOk ? kIdOk : kIdCancel;
}

std::optional<std::string> CFakePlatform::GetSaveFileName(QWidget*, const std::string& title,
                                                          const std::string& initialPath, const std::string& filter)
{
    saveDialogs.push_back({title, initialPath, filter});
    if (savePaths.empty())
        return std::nullopt;
    std::optional<std::string> path = savePaths.front();
    savePaths.pop_front();
    return path;
}
