file(REMOVE_RECURSE
  "CMakeFiles/norta_db_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta_db_autogen.dir/ParseCache.txt"
  "norta_db_autogen"
  "CMakeFiles/norta_db.dir/DataSet.cpp.o"
  "CMakeFiles/norta_db.dir/DataSet.cpp.o.d"
  "CMakeFiles/norta_db.dir/Database.cpp.o"
  "CMakeFiles/norta_db.dir/Database.cpp.o.d"
  "CMakeFiles/norta_db.dir/Field.cpp.o"
  "CMakeFiles/norta_db.dir/Field.cpp.o.d"
  "CMakeFiles/norta_db.dir/Format.cpp.o"
  "CMakeFiles/norta_db.dir/Format.cpp.o.d"
  "CMakeFiles/norta_db.dir/Params.cpp.o"
  "CMakeFiles/norta_db.dir/Params.cpp.o.d"
  "CMakeFiles/norta_db.dir/Types.cpp.o"
  "CMakeFiles/norta_db.dir/Types.cpp.o.d"
  "CMakeFiles/norta_db.dir/norta_db_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta_db.dir/norta_db_autogen/mocs_compilation.cpp.o.d"
  "libnorta_db.a"
  "libnorta_db.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta_db.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
