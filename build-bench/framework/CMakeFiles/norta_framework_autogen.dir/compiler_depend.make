# Empty custom commands generated dependencies file for norta_framework_autogen.
# This may be replaced when dependencies are built.
