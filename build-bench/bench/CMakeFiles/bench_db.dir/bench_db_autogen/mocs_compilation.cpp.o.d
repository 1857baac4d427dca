bench/CMakeFiles/bench_db.dir/bench_db_autogen/mocs_compilation.cpp.o: \
 /work/main/build-bench/bench/bench_db_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
