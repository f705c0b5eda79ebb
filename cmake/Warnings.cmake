# Flags every target of ours gets; third-party code is never compiled with them.
add_library(wispendale_options INTERFACE)
target_compile_options(wispendale_options INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${WISPENDALE_WERROR}>:-Werror>
  # GCC 12 reports "literal" + std::string as an overlapping copy at -O2 and above (a known false
  # report of the string inserts it inlines).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(WISPENDALE_SANITIZE STREQUAL "thread")
  target_compile_options(wispendale_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -gz)
  target_link_options(wispendale_options INTERFACE -fsanitize=thread -gz)
elseif(WISPENDALE_SANITIZE)
  target_compile_options(wispendale_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wispendale_options INTERFACE -fsanitize=address,undefined)
  # The sanitizers' tables make a test program several hundred MB; a full tree once filled the
  # disk of a build machine. Compressed debug sections keep every line of the reports, and a fixed
  # load address spares the dynamic relocations of those tables (a quarter of each program).
  target_compile_options(wispendale_options INTERFACE -gz)
  target_link_options(wispendale_options INTERFACE -gz
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
