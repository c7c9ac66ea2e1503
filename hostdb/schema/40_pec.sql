-- KOVRA_PEC: livestock purchase, slaughter, carcass weighing and federal
-- inspection.

CREATE TABLE IF NOT EXISTS kovra_pec.inspecao_federal (
    id_inspecao_federal  numeric PRIMARY KEY,
    codigo_inspecao      numeric,
    descricao            varchar(400)
);
CREATE INDEX IF NOT EXISTS inspecao_federal_codigo_ix ON kovra_pec.inspecao_federal (codigo_inspecao);

CREATE TABLE IF NOT EXISTS kovra_pec.especie_gado (
    id_especie_gado  numeric PRIMARY KEY,
    descricao        varchar(60),
    sexo             varchar(1)
);

CREATE TABLE IF NOT EXISTS kovra_pec.classificacao_pesagem (
    id_classificacao_pesagem  numeric PRIMARY KEY,
    id_especie_gado           numeric,
    descricao                 varchar(60)
);

CREATE TABLE IF NOT EXISTS kovra_pec.propriedade_rural (
    id_propriedade_rural  numeric PRIMARY KEY,
    nome                  varchar(100),
    cep                   varchar(9)
);

CREATE TABLE IF NOT EXISTS kovra_pec.ordem_compra_gado (
    id_ordem_compra_gado  numeric PRIMARY KEY,
    codigo_empresa        numeric,
    id_linha_producao     numeric,
    id_entidade_acessor   numeric,
    data_ordem            timestamp(0)
);
CREATE INDEX IF NOT EXISTS ordem_compra_gado_linha_ix ON kovra_pec.ordem_compra_gado (id_linha_producao);

CREATE SEQUENCE IF NOT EXISTS kovra_pec.recebimento_gado_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_pec.recebimento_gado (
    id_recebimento_gado       numeric PRIMARY KEY DEFAULT nextval('kovra_pec.recebimento_gado_seq'),
    id_ordem_compra_gado      numeric,
    id_propriedade_rural      numeric,
    id_entidade_proprietario  numeric,
    quantidade                numeric,
    data_recebimento          timestamp(0)
);
ALTER SEQUENCE kovra_pec.recebimento_gado_seq OWNED BY kovra_pec.recebimento_gado.id_recebimento_gado;
CREATE INDEX IF NOT EXISTS recebimento_gado_ordem_ix
    ON kovra_pec.recebimento_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario);

-- Slaughter lots are dated by whole days.
CREATE TABLE IF NOT EXISTS kovra_pec.lote_abate (
    id_lote_abate         numeric PRIMARY KEY,
    id_ordem_compra_gado  numeric,
    data                  timestamp(0),
    sequencia             numeric
);
CREATE INDEX IF NOT EXISTS lote_abate_data_ix ON kovra_pec.lote_abate (data);
CREATE INDEX IF NOT EXISTS lote_abate_ordem_ix ON kovra_pec.lote_abate (id_ordem_compra_gado);

-- Pens of a lot: head count, dead and emergency-slaughtered animals.
CREATE SEQUENCE IF NOT EXISTS kovra_pec.lote_abate_curral_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_pec.lote_abate_curral (
    id_lote_abate_curral   numeric PRIMARY KEY DEFAULT nextval('kovra_pec.lote_abate_curral_seq'),
    id_lote_abate          numeric,
    numero_curral          numeric,
    quantidade             numeric DEFAULT 0,
    quantidade_morto       numeric DEFAULT 0,
    quantidade_emergencia  numeric DEFAULT 0
);
ALTER SEQUENCE kovra_pec.lote_abate_curral_seq OWNED BY kovra_pec.lote_abate_curral.id_lote_abate_curral;
CREATE INDEX IF NOT EXISTS lote_abate_curral_lote_ix ON kovra_pec.lote_abate_curral (id_lote_abate);

CREATE TABLE IF NOT EXISTS kovra_pec.carcaca_pesagem (
    id_carcaca_pesagem        numeric PRIMARY KEY,
    id_lote_abate             numeric,
    id_classificacao_pesagem  numeric,
    sequencia                 numeric,
    peso1                     numeric,
    peso2                     numeric,
    data_pesagem              timestamp(0)
);
CREATE INDEX IF NOT EXISTS carcaca_pesagem_lote_ix ON kovra_pec.carcaca_pesagem (id_lote_abate);
CREATE INDEX IF NOT EXISTS carcaca_pesagem_classificacao_ix ON kovra_pec.carcaca_pesagem (id_classificacao_pesagem);

-- Animal transit permits of a lot.
CREATE SEQUENCE IF NOT EXISTS kovra_pec.gta_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_pec.gta (
    id_gta         numeric PRIMARY KEY DEFAULT nextval('kovra_pec.gta_seq'),
    id_lote_abate  numeric,
    numero_gta     numeric,
    serie          varchar(5),
    quantidade     numeric
);
ALTER SEQUENCE kovra_pec.gta_seq OWNED BY kovra_pec.gta.id_gta;
CREATE INDEX IF NOT EXISTS gta_lote_ix ON kovra_pec.gta (id_lote_abate, numero_gta);

CREATE SEQUENCE IF NOT EXISTS kovra_pec.pesagem_desossa_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_pec.pesagem_desossa (
    id_pesagem_desossa  numeric PRIMARY KEY DEFAULT nextval('kovra_pec.pesagem_desossa_seq'),
    id_lote_entrada     numeric,
    peso                numeric,
    data_pesagem        timestamp(0)
);
ALTER SEQUENCE kovra_pec.pesagem_desossa_seq OWNED BY kovra_pec.pesagem_desossa.id_pesagem_desossa;
CREATE INDEX IF NOT EXISTS pesagem_desossa_lote_ix ON kovra_pec.pesagem_desossa (id_lote_entrada);
