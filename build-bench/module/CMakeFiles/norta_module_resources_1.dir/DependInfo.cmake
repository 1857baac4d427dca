
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/build-bench/module/.rcc/qrc_norta_module_translations.cpp" "module/CMakeFiles/norta_module_resources_1.dir/.rcc/qrc_norta_module_translations.cpp.o" "gcc" "module/CMakeFiles/norta_module_resources_1.dir/.rcc/qrc_norta_module_translations.cpp.o.d"
  "/work/main/build-bench/module/norta_module_resources_1_autogen/mocs_compilation.cpp" "module/CMakeFiles/norta_module_resources_1.dir/norta_module_resources_1_autogen/mocs_compilation.cpp.o" "gcc" "module/CMakeFiles/norta_module_resources_1.dir/norta_module_resources_1_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
