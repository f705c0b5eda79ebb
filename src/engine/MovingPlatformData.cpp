/*
 * Expands a platform's script entries into a flat list of single steps and plays that list one
 * step at a time. The constructor splits each entry with parseCommand, repeats its word by the
 * count and sets the start position. getNextStep then reads and advances that position, which is
 * the only script state that changes during play.
 */
#include "engine/MovingPlatformData.h"

#include "board/BoardDataError.h"

#include <limits>

namespace wsp {

MovingPlatformData::Command MovingPlatformData::parseCommand(std::string_view text)
{
    Command command;
    std::size_t i = 0;
    while (i < text.size() && text[i] >= 'a' && text[i] <= 'z') {
        ++i;
    }
    // The word is a view into the caller's text, which must outlive the Command.
    command.word = text.substr(0, i);
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        int32_t count = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Digits stop adding up once the count passes the limit, so it never exceeds 1000 * 10
            // + 9 and cannot overflow. "right 99999" stops at 9999 and is returned as 1001.
            if (count <= MAX_STEPS) {
                count = count * 10 + (text[i] - '0');
            }
            ++i;
        }
        command.count = count > MAX_STEPS ? MAX_STEPS + 1 : count;
    }
    return command;
}

int32_t MovingPlatformData::parseTarget(std::string_view text)
{
    // Nine digits give at most 999999999, which fits an int32_t.
    if (text.empty() || text.size() > 9) {
        return -1;
    }
    int32_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return -1;
        }
        value = value * 10 + (ch - '0');
    }
    return value;
}

MovingPlatformData::MovingPlatformData(const nlohmann::json& entry)
{
    if (!entry.is_object()) {
        throw BoardDataError("expected an object, found " + std::string(entry.type_name()));
    }
    const auto index = entry.find("index");
    if (index == entry.end() || !index->is_number_integer() ||
        index->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        index->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        throw BoardDataError("\"index\" must be a board index");
    }
    gamefieldIndex = index->get<int32_t>();
    const auto commands = entry.find("commands");
    if (commands == entry.end() || !commands->is_array()) {
        throw BoardDataError("\"commands\" must be a list of texts");
    }
    bool target = false;
    for (std::size_t i = 0; i < commands->size(); ++i) {
        const nlohmann::json& item = (*commands)[i];
        if (!item.is_string()) {
            throw BoardDataError("\"commands\"[" + std::to_string(i) + "]: expected a text, found " +
                                 std::string(item.type_name()));
        }
        const std::string& text = item.get_ref<const std::string&>();
        int32_t times = 1;
        const Command command = parseCommand(text);
        // The flag holds for one entry only: whatever follows a goto is its target, even a text
        // that reads like a command.
        const bool isTarget = target;
        target = false;
        if (isTarget) {
            // A goto's target is kept as written; the validator checks it is a board index.
        } else if (command.word == "goto") {
            // Digits after the word are no part of the goto; its target is the next entry.
            m_steps.emplace_back("goto");
            target = true;
            continue;
        } else if (command.word == "start") {
            // A start adds no step. Its count is 1-based over the expanded steps: with "right 2",
            // "down" and "start 3" the position is 2, the "down" step.
            m_position = (command.count < 0 ? 1 : command.count) - 1;
            continue;
        } else if (command.count >= 0) {
            // A count of 0 adds no step at all.
            times = command.count;
        }
        // Checked before the expansion, so an oversized count never fills the list.
        if (static_cast<int64_t>(m_steps.size()) + times > MAX_STEPS) {
            throw BoardDataError("\"commands\": more than " + std::to_string(MAX_STEPS) + " steps");
        }
        for (int32_t n = 0; n < times; ++n) {
            m_steps.emplace_back(isTarget ? text : std::string(command.word));
        }
    }
}

const std::string& MovingPlatformData::getNextStep()
{
    // The position must lie inside the list, so an empty script must not get here.
    const std::string& step = m_steps[static_cast<std::size_t>(m_position)];
    ++m_position;
    // Taking back the advance makes each later call return the same "stop".
    if (step == "stop") {
        --m_position;
    } else if (m_position >= static_cast<int32_t>(m_steps.size())) {
        m_position = 0;
    }
    return step;
}

std::string MovingPlatformData::toString() const
{
    std::string text;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (static_cast<int32_t>(i) == m_position) {
            text += '>';
        }
        text += m_steps[i];
        text += ' ';
    }
    return text;
}

} // namespace wsp
