file(REMOVE_RECURSE
  "libnorta_session_ui.a"
)
