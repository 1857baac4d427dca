
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/host/main.cpp" "host/CMakeFiles/norta-host.dir/main.cpp.o" "gcc" "host/CMakeFiles/norta-host.dir/main.cpp.o.d"
  "/work/main/build-bench/host/norta-host_autogen/mocs_compilation.cpp" "host/CMakeFiles/norta-host.dir/norta-host_autogen/mocs_compilation.cpp.o" "gcc" "host/CMakeFiles/norta-host.dir/norta-host_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build-bench/platform/db/CMakeFiles/norta_db.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
