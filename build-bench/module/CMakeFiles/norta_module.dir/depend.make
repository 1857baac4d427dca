# Empty dependencies file for norta_module.
# This may be replaced when dependencies are built.
