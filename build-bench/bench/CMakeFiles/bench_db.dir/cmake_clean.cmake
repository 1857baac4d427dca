file(REMOVE_RECURSE
  "CMakeFiles/bench_db_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/bench_db_autogen.dir/ParseCache.txt"
  "bench_db_autogen"
  "CMakeFiles/bench_db.dir/bench_db.cpp.o"
  "CMakeFiles/bench_db.dir/bench_db.cpp.o.d"
  "CMakeFiles/bench_db.dir/bench_db_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/bench_db.dir/bench_db_autogen/mocs_compilation.cpp.o.d"
  "bench_db"
  "bench_db.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_db.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
