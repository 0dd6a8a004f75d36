# Start-up and memory yardsticks, run by scripts/bench.sh against the game on a private
# X server: two bare Qt programs to compare with, and a launcher that stops the clock when
# a program's first window is mapped.
find_package(X11 REQUIRED)

add_executable(bench_first_window first_window.cpp)
target_link_libraries(bench_first_window PRIVATE X11::X11)
pelvar_warnings(bench_first_window)

add_executable(bench_bare_dialog bare_dialog.cpp)
target_link_libraries(bench_bare_dialog PRIVATE Qt6::Widgets)
pelvar_warnings(bench_bare_dialog)

add_executable(bench_bare_picture bare_picture.cpp)
target_link_libraries(bench_bare_picture PRIVATE Qt6::Widgets)
pelvar_warnings(bench_bare_picture)
