# Empty compiler generated dependencies file for norta_i18n.
# This may be replaced when dependencies are built.
