/*
 * Stands in for the platform's file and message dialogs in tests. Each call is first appended to a
 * record vector, then answered from the front of a queue the test filled, so queued answers are
 * used in call order.
 */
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
    // ADD_FAILURE does not stop the test, so it carries on and the unexpected question is answered
    // Cancel.
    if (buttons != kMbOk)
        ADD_FAILURE() << "unexpected question: " << text;
    return buttons == kMbOk ? kIdOk : kIdCancel;
}

std::optional<std::string> CFakePlatform::GetSaveFileName(QWidget*, const std::string& title,
                                                          const std::string& initialPath, const std::string& filter,
                                                          std::string* pSelectedFilter)
{
    saveDialogs.push_back({title, initialPath, filter});
    if (savePaths.empty())
        return std::nullopt;
    // The selected filter defaults to the text before the first ";;", so "A (*.a);;B (*.b)" gives
    // "A (*.a)"; a queued filter replaces it.
    if (pSelectedFilter != nullptr) {
        *pSelectedFilter = filter.substr(0, filter.find(";;"));
        if (!saveFilters.empty()) {
            *pSelectedFilter = saveFilters.front();
            saveFilters.pop_front();
        }
    }
    // A queued nullopt cancels just this one dialog and is used up like a path.
    std::optional<std::string> path = savePaths.front();
    savePaths.pop_front();
    return path;
}

std::optional<std::string> CFakePlatform::GetOpenFileName(QWidget*, const std::string& title,
                                                          const std::string& initialFolder, const std::string& filter)
{
    openDialogs.push_back({title, initialFolder, filter});
    if (openPaths.empty())
        return std::nullopt;
    std::optional<std::string> path = openPaths.front();
    openPaths.pop_front();
    return path;
}
