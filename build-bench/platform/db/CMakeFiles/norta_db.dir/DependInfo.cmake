
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/platform/db/DataSet.cpp" "platform/db/CMakeFiles/norta_db.dir/DataSet.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/DataSet.cpp.o.d"
  "/work/main/platform/db/Database.cpp" "platform/db/CMakeFiles/norta_db.dir/Database.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/Database.cpp.o.d"
  "/work/main/platform/db/Field.cpp" "platform/db/CMakeFiles/norta_db.dir/Field.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/Field.cpp.o.d"
  "/work/main/platform/db/Format.cpp" "platform/db/CMakeFiles/norta_db.dir/Format.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/Format.cpp.o.d"
  "/work/main/platform/db/Params.cpp" "platform/db/CMakeFiles/norta_db.dir/Params.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/Params.cpp.o.d"
  "/work/main/platform/db/Types.cpp" "platform/db/CMakeFiles/norta_db.dir/Types.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/Types.cpp.o.d"
  "/work/main/build-bench/platform/db/norta_db_autogen/mocs_compilation.cpp" "platform/db/CMakeFiles/norta_db.dir/norta_db_autogen/mocs_compilation.cpp.o" "gcc" "platform/db/CMakeFiles/norta_db.dir/norta_db_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
