# Empty custom commands generated dependencies file for norta_compras_autogen.
# This may be replaced when dependencies are built.
