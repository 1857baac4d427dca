# Empty custom commands generated dependencies file for norta_module_other_files.
# This may be replaced when dependencies are built.
