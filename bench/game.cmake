pelvar_add_benchmark(bench_wintest bench_wintest.cpp LIBS game)
