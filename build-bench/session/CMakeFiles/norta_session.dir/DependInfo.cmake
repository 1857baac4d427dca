
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/session/Globais.cpp" "session/CMakeFiles/norta_session.dir/Globais.cpp.o" "gcc" "session/CMakeFiles/norta_session.dir/Globais.cpp.o.d"
  "/work/main/session/U_Datamodule_Library.cpp" "session/CMakeFiles/norta_session.dir/U_Datamodule_Library.cpp.o" "gcc" "session/CMakeFiles/norta_session.dir/U_Datamodule_Library.cpp.o.d"
  "/work/main/session/U_NORTA.cpp" "session/CMakeFiles/norta_session.dir/U_NORTA.cpp.o" "gcc" "session/CMakeFiles/norta_session.dir/U_NORTA.cpp.o.d"
  "/work/main/build-bench/session/norta_session_autogen/mocs_compilation.cpp" "session/CMakeFiles/norta_session.dir/norta_session_autogen/mocs_compilation.cpp.o" "gcc" "session/CMakeFiles/norta_session.dir/norta_session_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build-bench/platform/db/CMakeFiles/norta_db.dir/DependInfo.cmake"
  "/work/main/build-bench/platform/i18n/CMakeFiles/norta_i18n.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
