find_package(Qt6 REQUIRED COMPONENTS Test)
pelvar_add_benchmark(bench_board bench_board.cpp LIBS windows Qt6::Test)
pelvar_add_benchmark(bench_fade bench_fade.cpp LIBS windows Qt6::Test)
