
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/platform/i18n/LanguageDispatcher.cpp" "platform/i18n/CMakeFiles/norta_i18n.dir/LanguageDispatcher.cpp.o" "gcc" "platform/i18n/CMakeFiles/norta_i18n.dir/LanguageDispatcher.cpp.o.d"
  "/work/main/build-bench/platform/i18n/norta_i18n_autogen/mocs_compilation.cpp" "platform/i18n/CMakeFiles/norta_i18n.dir/norta_i18n_autogen/mocs_compilation.cpp.o" "gcc" "platform/i18n/CMakeFiles/norta_i18n.dir/norta_i18n_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
