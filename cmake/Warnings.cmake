# Flags every target of ours gets; third-party code is never compiled with them.
add_library(wispendale_options INTERFACE)
target_compile_options(wispendale_options INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${WISPENDALE_WERROR}>:-Werror>)
if(WISPENDALE_SANITIZE)
  target_compile_options(wispendale_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wispendale_options INTERFACE -fsanitize=address,undefined)
endif()
