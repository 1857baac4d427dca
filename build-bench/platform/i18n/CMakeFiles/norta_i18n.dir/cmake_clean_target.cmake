file(REMOVE_RECURSE
  "libnorta_i18n.a"
)
