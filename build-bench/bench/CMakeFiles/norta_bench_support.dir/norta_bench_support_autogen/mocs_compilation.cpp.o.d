bench/CMakeFiles/norta_bench_support.dir/norta_bench_support_autogen/mocs_compilation.cpp.o: \
 /work/main/build-bench/bench/norta_bench_support_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
