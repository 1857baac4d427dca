# Empty custom commands generated dependencies file for norta_module_lupdate.
# This may be replaced when dependencies are built.
