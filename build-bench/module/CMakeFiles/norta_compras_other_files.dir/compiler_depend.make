# Empty custom commands generated dependencies file for norta_compras_other_files.
# This may be replaced when dependencies are built.
