#pragma once

#include <string_view>

namespace wsp {

// The states of an issued quest. "start", "new" and "uncompleted" are open.
struct QuestState {
    static constexpr char START[] = "start";
    static constexpr char NEW[] = "new";
    static constexpr char UNCOMPLETED[] = "uncompleted";
    static constexpr char COMPLETED[] = "completed";

    static bool isOpen(std::string_view state) { return state == START || state == NEW || state == UNCOMPLETED; }
};

} // namespace wsp
