# bash completion for quietquill-cli                              -*- shell-script -*-
# Needs nothing from the bash-completion package; installed there, it is loaded on demand.

_quietquill_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  local value_options="--profile --rules --marks --exit-code --placeholders --mapping-out
    --conversation --mapping --report --format --output --passphrase-file --cleaned
    --pdf-timeout"

  # The command and, for rules and session, its subcommand, skipping options and their values.
  local command="" subcommand="" word i
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -* ]]; then
      [[ " ${value_options//$'\n'/ } " == *" $word "* ]] && ((i++))
      continue
    fi
    if [[ -z $command ]]; then
      command=$word
    elif [[ -z $subcommand && ($command == rules || $command == session) ]]; then
      subcommand=$word
    fi
  done

  case $prev in
    --profile)
      COMPREPLY=($(compgen -W "general developer" -- "$cur"))
      return ;;
    --placeholders)
      COMPREPLY=($(compgen -W "readable category" -- "$cur"))
      return ;;
    --format)
      COMPREPLY=($(compgen -W "json markdown" -- "$cur"))
      return ;;
    --exit-code)
      COMPREPLY=($(compgen -W "1" -- "$cur"))
      return ;;
    --pdf-timeout)
      COMPREPLY=($(compgen -W "60" -- "$cur"))
      return ;;
    --rules | --marks | --mapping-out | --conversation | --mapping | --report | --output | \
      --passphrase-file | --cleaned)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
  esac

  local options="" files=yes
  case $command in
    "")
      COMPREPLY=($(compgen -W "scan clean restore report batch extract rules session
        -h --help -V --version" -- "$cur"))
      return ;;
    scan) options="--profile --rules --thorough --marks --exit-code --pdf-timeout" ;;
    clean)
      options="--profile --rules --thorough --placeholders --mapping-out --json --conversation
        --pdf-timeout" ;;
    restore) options="--mapping --exact --report --pdf-timeout" ;;
    report)
      options="--profile --rules --placeholders --format --thorough --exit-code --pdf-timeout" ;;
    batch) options="--profile --rules --output --thorough --pdf-timeout" ;;
    extract) options="--pdf-timeout" ;;
    rules)
      case $subcommand in
        "")
          COMPREPLY=($(compgen -W "check -h --help" -- "$cur"))
          return ;;
        check) options="--json" ;;
      esac ;;
    session)
      case $subcommand in
        "")
          COMPREPLY=($(compgen -W "seal open -h --help" -- "$cur"))
          return ;;
        seal)
          options="--passphrase-file --mapping --cleaned --profile"
          files="" ;;
        open) options="--passphrase-file" ;;
      esac ;;
    *) return ;;
  esac

  if [[ $cur == -* || -z $files ]]; then
    COMPREPLY=($(compgen -W "$options -h --help" -- "$cur"))
  else
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}

complete -F _quietquill_cli quietquill-cli
