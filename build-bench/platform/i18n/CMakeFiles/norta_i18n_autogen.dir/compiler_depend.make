# Empty custom commands generated dependencies file for norta_i18n_autogen.
# This may be replaced when dependencies are built.
